object frmHello: TfrmHello
  Left = 200
  Top = 120
  Width = 360
  Height = 200
  Caption = 'Hello'
  Position = poScreenCenter
  object lblName: TLabel
    Left = 16
    Top = 20
    Width = 80
    Height = 13
    Caption = 'Your name:'
  end
  object edtName: TEdit
    Left = 104
    Top = 16
    Width = 160
    Height = 21
    TabOrder = 0
  end
  object btnGreet: TButton
    Left = 272
    Top = 14
    Width = 72
    Height = 25
    Caption = 'Greet'
    TabOrder = 1
    OnClick = btnGreetClick
  end
  object lblGreeting: TLabel
    Left = 16
    Top = 56
    Width = 320
    Height = 13
    Caption = ''
  end
  object rbEnglish: TRadioButton
    Left = 16
    Top = 96
    Width = 150
    Height = 17
    Caption = 'English'
    Checked = True
    TabOrder = 2
    TabStop = True
    OnClick = LanguageClick
  end
  object rbGerman: TRadioButton
    Left = 16
    Top = 120
    Width = 150
    Height = 17
    Caption = 'German'
    TabOrder = 3
    OnClick = LanguageClick
  end
  object VadiLanguage1: TVadiLanguage
    PropertyPolicy = ppTextsAndPresentation
  end
end
