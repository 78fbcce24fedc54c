-- The plate the route came with and the stop's position in it.
ALTER TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO ADD (
  PLACA               VARCHAR2(20),
  ORDEM_CARREGAMENTO  NUMBER
);
