-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  INSS                NUMBER(7,4),
  IRRF                NUMBER(7,4),
  ISS                 NUMBER(7,4),
  TIPO                VARCHAR2(1),
  ALIQUOTA_ISSQN_NFE  NUMBER(7,4)
);
