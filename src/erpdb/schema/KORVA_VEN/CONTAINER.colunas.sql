-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.CONTAINER ADD (
  ID_INVOICE         NUMBER,
  VALOR_TAXA_CAMBIO  NUMBER(15,6)
);
