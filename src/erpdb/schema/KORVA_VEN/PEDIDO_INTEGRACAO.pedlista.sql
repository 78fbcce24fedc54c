-- Where the order's export to a route planner stands: 'P' pending (also
-- when empty), 'E' sent, 'R' returned.
ALTER TABLE KORVA_VEN.PEDIDO_INTEGRACAO ADD (
  SITUACAO_INTEGRACAO  VARCHAR2(1)
);
