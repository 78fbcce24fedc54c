-- The order a remittance invoice ships, and the invoice's category.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  SEQUENCIAL_PEDIDO_REMESSA    NUMBER,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER
);
