-- A slaughter batch's sequence and the cattle purchase it slaughters.
ALTER TABLE KORVA_PEC.LOTE_ABATE ADD (
  SEQUENCIA             NUMBER,
  ID_ORDEM_COMPRA_GADO  NUMBER
);
