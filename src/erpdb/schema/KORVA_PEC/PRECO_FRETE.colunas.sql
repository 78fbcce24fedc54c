-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_PEC.PRECO_FRETE ADD (
  COMPLEMENTO_CIDADE  VARCHAR2(4000),
  TIPO_FRETE          VARCHAR2(1)
);
