-- Where the company's NF-e text batches go, the web emitter's address and
-- whether a conference print follows.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  PASTA_DESTINO_NFE          VARCHAR2(255),
  IP_NFE                     VARCHAR2(100),
  PORTA_NFE                  NUMBER(6),
  IMPRIME_DANFE_CONFERENCIA  NUMBER(1)
);
