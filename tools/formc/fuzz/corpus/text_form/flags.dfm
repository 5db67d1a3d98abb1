inherited Frame1: TFrame1
  inline Panel1: TPanel [0]
    object TLabel
    end
  end
  inherited Button1: TButton [2]
  end
end
