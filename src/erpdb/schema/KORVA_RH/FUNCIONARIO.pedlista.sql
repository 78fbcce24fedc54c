-- May change the load of a loading list already sent to a route planner.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  PERMITE_ALTERAR_ROM_INTEGRADO  NUMBER(1)
);
