object frmMain: TfrmMain
  Left = 200
  Top = 116
  Width = 506
  Height = 317
  Caption = 'Sample demo for VadiLanguage component'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object lblURL: TLabel
    Left = 16
    Top = 224
    Width = 128
    Height = 13
    Cursor = crHandPoint
    Caption = 'https://www.example.com/vadilanguage/'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsUnderline]
    ParentFont = False
    OnClick = lblURLClick
  end
  object tbMain: TToolBar
    Left = 0
    Top = 0
    Width = 498
    Height = 36
    AutoSize = True
    ButtonHeight = 36
    ButtonWidth = 34
    EdgeBorders = []
    Flat = True
    Images = ImageList1
    ShowCaptions = True
    TabOrder = 0
    object ToolButton1: TToolButton
      Left = 0
      Top = 0
      Caption = 'New'
      Hint = 'Create new file'
      ImageIndex = 0
    end
    object ToolButton2: TToolButton
      Left = 34
      Top = 0
      Caption = 'Open'
      Hint = 'Load external file'
      ImageIndex = 1
    end
    object ToolButton3: TToolButton
      Left = 68
      Top = 0
      Caption = 'Save'
      Hint = 'Save to file'
      ImageIndex = 2
    end
    object ToolButton4: TToolButton
      Left = 102
      Top = 0
      Width = 8
      Caption = 'ToolButton4'
      ImageIndex = 3
      Style = tbsSeparator
    end
    object ToolButton5: TToolButton
      Left = 110
      Top = 0
      Caption = 'Copy'
      Hint = 'Copy to clipboard'
      ImageIndex = 3
    end
    object ToolButton6: TToolButton
      Left = 144
      Top = 0
      Caption = 'Cut'
      Hint = 'Cut to clipboard'
      ImageIndex = 4
    end
    object ToolButton7: TToolButton
      Left = 178
      Top = 0
      Caption = 'Paste'
      Hint = 'Paste from clipboard'
      ImageIndex = 5
    end
  end
  object btnClick: TButton
    Left = 264
    Top = 176
    Width = 177
    Height = 25
    Caption = 'Click button'
    TabOrder = 1
    OnClick = btnClickClick
  end
  object rbEnglish: TRadioButton
    Left = 24
    Top = 56
    Width = 150
    Height = 17
    Caption = 'English language'
    Checked = True
    TabOrder = 2
    TabStop = True
    OnClick = rbEnglishClick
  end
  object rbGerman: TRadioButton
    Left = 24
    Top = 80
    Width = 150
    Height = 17
    Caption = 'German language'
    TabOrder = 3
    OnClick = rbEnglishClick
  end
  object rbFrench: TRadioButton
    Left = 24
    Top = 104
    Width = 150
    Height = 17
    Caption = 'French language'
    TabOrder = 4
    OnClick = rbEnglishClick
  end
  object rbRussian: TRadioButton
    Left = 24
    Top = 128
    Width = 150
    Height = 17
    Caption = 'Russian language'
    TabOrder = 5
    OnClick = rbEnglishClick
  end
  object ImageList1: TImageList
    ImageFiles.Strings = (
      ':/images/new.xpm'
      ':/images/open.xpm'
      ':/images/save.xpm'
      ':/images/copy.xpm'
      ':/images/cut.xpm'
      ':/images/paste.xpm')
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object New1: TMenuItem
        Caption = 'New'
      end
      object Open1: TMenuItem
        Caption = 'Open'
      end
      object Save1: TMenuItem
        Caption = 'Save'
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
    object Edit1: TMenuItem
      Caption = 'Edit'
      object Copy1: TMenuItem
        Caption = 'Copy'
      end
      object Cut1: TMenuItem
        Caption = 'Cut'
      end
      object Paste1: TMenuItem
        Caption = 'Paste'
      end
    end
    object Help1: TMenuItem
      Caption = 'Help'
      object About1: TMenuItem
        Caption = 'About'
      end
    end
  end
  object VadiLanguage1: TVadiLanguage
  end
end
