object frmLanguages: TfrmLanguages
  Left = 200
  Top = 120
  Width = 440
  Height = 260
  Caption = 'Example: switching languages'
  Menu = MainMenu1
  Position = poScreenCenter
  object lblTitle: TLabel
    Left = 16
    Top = 16
    Width = 300
    Height = 13
    Caption = 'Choose a language from the Language menu.'
  end
  object lblName: TLabel
    Left = 16
    Top = 52
    Width = 60
    Height = 13
    Caption = 'Name:'
  end
  object edtName: TEdit
    Left = 96
    Top = 48
    Width = 200
    Height = 21
    Text = ''
    TabOrder = 0
  end
  object chkNews: TCheckBox
    Left = 16
    Top = 84
    Width = 240
    Height = 17
    Caption = 'Send me news'
    TabOrder = 1
  end
  object btnOk: TButton
    Left = 16
    Top = 116
    Width = 90
    Height = 25
    Caption = 'OK'
    TabOrder = 2
  end
  object btnCancel: TButton
    Left = 112
    Top = 116
    Width = 90
    Height = 25
    Caption = 'Cancel'
    TabOrder = 3
  end
  object lblLanguage: TLabel
    Left = 16
    Top = 164
    Width = 300
    Height = 13
    Caption = 'Language: English'
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
    object Language1: TMenuItem
      Caption = 'Language'
    end
    object Help1: TMenuItem
      Caption = 'Help'
      object About1: TMenuItem
        Caption = 'About'
      end
    end
  end
  object VadiLanguage1: TVadiLanguage
    RestoreDesigned = True
    WatchFile = True
    PropertyPolicy = ppTextsAndPresentation
  end
end
