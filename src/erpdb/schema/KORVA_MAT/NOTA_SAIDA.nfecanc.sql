-- The order billed ahead through this outbound note.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  SEQUENCIAL_PEDIDO_FATURADO  NUMBER
);
