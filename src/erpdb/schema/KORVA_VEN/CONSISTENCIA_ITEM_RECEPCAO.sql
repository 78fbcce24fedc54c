-- What the customer's reception must find of each shipped box of an order
-- whose category asks for an entry check.
CREATE TABLE KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (
  ID_CONSISTENCIA_ITEM_RECEPCAO  NUMBER NOT NULL PRIMARY KEY,
  NUMERO_CAIXA                   VARCHAR2(20),
  SEQUENCIAL_PEDIDO              NUMBER,
  SEQUENCIAL_ITEM_PEDIDO         NUMBER,
  SEQUENCIAL_PRODUTO             NUMBER,
  QUANTIDADE                     NUMBER(15,3),
  PESO                           NUMBER(15,3)
);
