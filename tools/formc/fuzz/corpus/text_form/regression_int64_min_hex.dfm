object A: T
  Left = -$8000000000000000
end
