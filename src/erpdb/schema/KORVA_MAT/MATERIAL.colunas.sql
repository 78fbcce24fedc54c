-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  APLICACAO_DIRETA     NUMBER(1),
  CODIGO_ALMOXARIFADO  NUMBER
);
