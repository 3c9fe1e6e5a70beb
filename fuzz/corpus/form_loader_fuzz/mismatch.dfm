object frmMain: TFuzzForm
  object Panel: TFuzzControl
    Width = [fsBold]
    Caption = 12
    Visible = 'True'
    Ratio = clRed
    Accelerator = #65#66
    Buddy = 'Panel'
    Font.Name.Size = 1
    Lines = ('x')
  end
end
