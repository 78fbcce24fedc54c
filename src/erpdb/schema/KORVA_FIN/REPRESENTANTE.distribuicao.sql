-- The agent's trade name, shown beside its code on the meat-trader
-- distribution.
ALTER TABLE KORVA_FIN.REPRESENTANTE ADD (
  NOME_FANTASIA  VARCHAR2(200)
);
