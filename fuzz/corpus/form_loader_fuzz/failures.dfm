object frmMain: TFuzzForm
  object tmrTick: TFuzzTimer
    object inTimer: TFuzzControl
      OnClick = OtherHandler
    end
  end
  object btnClick: TFuzzTimer
  end
end
