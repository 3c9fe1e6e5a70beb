object frmMain: TFuzzForm
  Caption = 'Main'#9'window'
  Default = btnClick
  object Panel: TFuzzControl
    Alignment = taCenter
    object btnClick: TFuzzControl
      Width = $10
      Color = clBtnFace
      Cursor = crHandPoint
      Caption = 'It''s ' +
        'OK'
      Visible = False
      Ratio = -2.5e3
      Accelerator = 'K'
      Font.Name = 'MS Sans Serif'
      Font.Size = -11
      Font.Style = [fsBold, fsUnderline]
      Buddy = lblInfo
      OnClick = ClickHandler
      Lines.Strings = (
        'first line'
        'second'#9'tabbed'
        #1087#1088#1080)
    end
  end
  object lblInfo: TFuzzLabel
    Style = []
    Buddy = btnClick
    OnClick = CLICKHANDLER
  end
  object tmrTick: TFuzzTimer
    Interval = 4294967295
    Slot = 65535
    Enabled = True
  end
  object Nested: TFuzzForm
    Caption = 'inner form'
    Default = Panel
  end
end
