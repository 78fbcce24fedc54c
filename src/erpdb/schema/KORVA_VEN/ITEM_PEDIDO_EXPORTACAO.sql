-- Export rows of an order item (also those sent for lot formation): the inbound note (indirect export) or
-- the remittance outbound note (batch export) of the goods.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (
  ID_ITEM_PEDIDO_EXPORTACAO     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO        NUMBER NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER,
  NUMERO_RE                     VARCHAR2(30)
);
