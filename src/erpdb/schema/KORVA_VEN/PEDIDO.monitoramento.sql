-- The trip-monitoring route's point of interest an order is delivered at.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  ROTA_MONITORAMENTO_POI  NUMBER
);
