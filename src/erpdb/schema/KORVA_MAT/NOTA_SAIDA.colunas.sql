-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  UF  VARCHAR2(2)
);
