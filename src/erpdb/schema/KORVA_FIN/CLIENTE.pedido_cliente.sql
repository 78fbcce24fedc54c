-- How the customer's credit is analysed: the KORVA_FIN.TIPO_ANALISE_CREDITO
-- it follows (2: an outside credit service).
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  FORMA_ANALISE_CREDITO  NUMBER
);
