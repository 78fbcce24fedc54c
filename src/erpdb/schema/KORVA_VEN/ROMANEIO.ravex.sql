-- The loading list's shipping flags and the route-planner import it came
-- from.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  VALE                     NUMBER(15,2),
  SOBRA                    NUMBER(15,2),
  EM_EXPEDICAO             NUMBER(1),
  IMPRESSO_FATURAMENTO     NUMBER(1),
  IMPRESSO_ESTOQUE         NUMBER(1),
  NAO_POSSUI_BO            NUMBER(1),
  NAO_POSSUI_CHEQUE        NUMBER(1),
  EXPEDICAO_PALM           NUMBER(1),
  ID_RETORNO_ROTEIRIZADOR  NUMBER
);
