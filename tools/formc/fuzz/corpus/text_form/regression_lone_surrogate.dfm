object A: T
  Caption = #55296
end
