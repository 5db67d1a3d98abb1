object A: T
  P = (Null 'x')
end
