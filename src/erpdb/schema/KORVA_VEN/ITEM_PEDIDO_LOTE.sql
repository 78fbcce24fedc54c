-- The lots an order item is expedited in: the weighed boxes. The inbound
-- production lot of a box names it (LOTE_ENTRADA.ID_ITEM_PEDIDO_LOTE).
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (
  ID_ITEM_PEDIDO_LOTE     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER NOT NULL,
  SEQUENCIAL_PRODUTO      NUMBER,
  QUANTIDADE              NUMBER(15,3),
  PESO                    NUMBER(15,3),
  PESO_BRUTO              NUMBER(15,3)
);

-- An order item's boxes, which billing copies to the invoice item.
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_LOTE_ITEM ON KORVA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO);
