object f: TFuzzForm
  object a: TFuzzControl
    Ratio = 1e999
    Width = 2147483648
    Style = [fsBold, fsNothing]
    Font = 'x'
    Lines.Strings = (1 2)
    Buddy = tmrTick
    Items = <
      item
      end>
    Data = {0A0B}
  end
  inherited b: TFuzzControl
  end
end
