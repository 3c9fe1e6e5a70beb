object x: TFuzzForm
  object a: TFuzzControl
    Name = ''
    Caption = #65#0#1114111
  end
  object A: TFuzzControl
  end
end
