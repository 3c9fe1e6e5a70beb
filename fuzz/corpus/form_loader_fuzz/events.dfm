object frmMain: TFuzzForm
  object btnClick: TFuzzControl
    OnClick = OtherHandler
  end
  object Panel: TFuzzControl
    OnClick = Missing
  end
end
