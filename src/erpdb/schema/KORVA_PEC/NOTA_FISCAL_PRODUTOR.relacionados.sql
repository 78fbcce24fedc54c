-- The cattle purchase order the producer note came with and its rancher's entity.
ALTER TABLE KORVA_PEC.NOTA_FISCAL_PRODUTOR ADD (
  ID_ORDEM_COMPRA_GADO  NUMBER,
  ID_ENTIDADE           NUMBER
);
