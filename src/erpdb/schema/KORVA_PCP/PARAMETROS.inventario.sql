-- Whether an inventory's base-stock date (1) or its end of counting (0)
-- bounds the notes that may still move its stock.
ALTER TABLE KORVA_PCP.PARAMETROS ADD (
  UTILIZA_DATA_BASE_INVENTARIO  NUMBER(1)
);
