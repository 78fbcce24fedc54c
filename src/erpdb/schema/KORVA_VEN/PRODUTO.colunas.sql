-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  ALIQUOTA_IPI          NUMBER(7,4),
  ID_INTEGRACAO_RAVEX   VARCHAR2(40),
  OBSERVACAO            VARCHAR2(4000)
);
