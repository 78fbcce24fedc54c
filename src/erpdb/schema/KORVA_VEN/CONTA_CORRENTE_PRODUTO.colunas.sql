-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO ADD (
  DOCUMENTO  VARCHAR2(30)
);
