-- A customer that is a public body.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  ORGAO_PUBLICO  NUMBER(1)
);
