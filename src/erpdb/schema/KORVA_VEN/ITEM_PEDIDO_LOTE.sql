-- The weighed boxes of an order item, each from an inbound production lot.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (
  ID_ITEM_PEDIDO_LOTE     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER NOT NULL,
  ID_LOTE_ENTRADA         NUMBER,
  QUANTIDADE              NUMBER(15,3),
  PESO                    NUMBER(15,3),
  PESO_BRUTO              NUMBER(15,3)
);
