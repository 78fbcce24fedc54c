-- The taxation of a product's ICMS group for an order category and a
-- destination region: CST, CFOP, ICMS rate and base reduction (%), IPI
-- rate, and for substitution the added value margin (%) and internal rate.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  SEQUENCIAL_GRUPO_ICMS        NUMBER,
  DESTINO                      NUMBER,
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  CODIGO_NATUREZA_OPERACAO     NUMBER,
  ALIQUOTA                     NUMBER(7,4),
  REDUCAO                      NUMBER(7,4),
  ALIQUOTA_IPI                 NUMBER(7,4),
  MVA_SUBSTITUICAO             NUMBER(7,4),
  ALIQUOTA_SUBSTITUICAO        NUMBER(7,4)
);

-- The line billing looks up for each item: its product's group, the order's
-- category and the customer's region.
CREATE INDEX KORVA_VEN.IX_ITEM_GRUPO_ICMS_GRUPO ON KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO);
