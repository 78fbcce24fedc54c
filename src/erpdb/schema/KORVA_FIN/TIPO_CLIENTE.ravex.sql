-- The customer type's reference group at the route planner.
ALTER TABLE KORVA_FIN.TIPO_CLIENTE ADD (
  ID_INTEGRACAO_RAVEX  VARCHAR2(40)
);
