-- Export rows of an order item (also those sent for lot formation): the inbound note (indirect export) or
-- the remittance outbound note (batch export) of the goods.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (
  ID_ITEM_PEDIDO_EXPORTACAO     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO        NUMBER NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER,
  SEQUENCIAL_NOTA_SAIDA_REMESSA NUMBER,
  NUMERO_RE                     VARCHAR2(30),
  QUANTIDADE                    NUMBER(15,4)
);
