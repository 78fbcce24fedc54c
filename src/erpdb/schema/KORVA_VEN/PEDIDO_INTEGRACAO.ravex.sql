-- The order's situation when it was sent to the route planner and the file
-- (or "API") it went in.
ALTER TABLE KORVA_VEN.PEDIDO_INTEGRACAO ADD (
  SITUACAO_PEDIDO  VARCHAR2(1),
  NOME_ARQUIVO     VARCHAR2(200)
);
