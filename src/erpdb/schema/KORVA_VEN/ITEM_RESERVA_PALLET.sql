-- Pallets reserved for an order item, with the units of the product taken
-- from each; the key comes from its sequence when the insert leaves it out.
CREATE TABLE KORVA_VEN.ITEM_RESERVA_PALLET (
  ID_ITEM_RESERVA_PALLET      NUMBER DEFAULT KORVA_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO      NUMBER NOT NULL,
  ID_PALLET                   NUMBER NOT NULL,
  DATA_RESERVA                DATE,
  USUARIO_RESERVA             VARCHAR2(30),
  ID_LOTE_SEPARACAO_LEITURA   NUMBER,
  DATA_CANCELAMENTO           DATE,
  USUARIO_CANCELAMENTO        VARCHAR2(30),
  QUANTIDADE_RESERVADA        NUMBER(15,4)
);
