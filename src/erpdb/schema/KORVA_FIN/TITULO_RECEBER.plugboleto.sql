-- The bank-slip service's id of the title's slip (null while the service
-- holds none) and the remittance type of the account that sent it.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  ID_INTEGRACAO_PLUGBOLETO  VARCHAR2(60),
  TIPO_REMESSA              VARCHAR2(2)
);
