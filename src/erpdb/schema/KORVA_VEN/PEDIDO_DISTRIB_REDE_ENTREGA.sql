-- The delivery dates of an order split into child orders for its own
-- customer; the k-th date in ascending order is distribution column k.
CREATE TABLE KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA (
  ID_PEDIDO_DISTR_REDE_ENTREGA NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO            NUMBER NOT NULL,
  DATA_ENTREGA                 DATE
);
