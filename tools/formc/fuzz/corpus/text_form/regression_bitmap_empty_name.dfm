object A: T
  P = bitmap ''
end
