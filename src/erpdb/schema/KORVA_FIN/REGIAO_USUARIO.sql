-- The sales regions a database user may see orders of.
CREATE TABLE KORVA_FIN.REGIAO_USUARIO (
  SEQUENCIAL_REGIAO_VENDA  NUMBER NOT NULL,
  USUARIO                  VARCHAR2(30) NOT NULL
);
