-- Orders the order-grouping program delivers a platform order's items by;
-- ITEM_DISTRIBUICAO_PEDIDO rows point here.
CREATE TABLE KORVA_VEN.DISTRIBUICAO_PEDIDO (
  ID_DISTRIBUICAO_PEDIDO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO       NUMBER,
  DATA_CRIACAO            DATE
);
