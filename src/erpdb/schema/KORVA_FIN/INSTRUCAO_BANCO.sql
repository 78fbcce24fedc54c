-- A bank's handling of a collection instruction (NAO_ENVIAR 1: not sent).
CREATE TABLE KORVA_FIN.INSTRUCAO_BANCO (
  CODIGO_BANCO               NUMBER NOT NULL,
  CODIGO_INSTRUCAO_COBRANCA  NUMBER NOT NULL,
  NAO_ENVIAR                 NUMBER(1)
);
