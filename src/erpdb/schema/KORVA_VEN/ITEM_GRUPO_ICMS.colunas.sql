-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  OBSERVACAO                  VARCHAR2(4000),
  REGIME_RICMS_DECRETO_49113  NUMBER(1)
);
