-- The DANFE template file of the company (empty: the components' own).
ALTER TABLE KORVA_NFE.PARAMETROS ADD (
  ARQUIVO_RTM  VARCHAR2(500)
);
