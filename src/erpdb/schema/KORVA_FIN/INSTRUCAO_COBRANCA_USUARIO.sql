-- The users allowed to give an instruction; an instruction without rows is
-- open to every user.
CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO (
  CODIGO_INSTRUCAO_COBRANCA  NUMBER NOT NULL,
  USUARIO                    VARCHAR2(30) NOT NULL
);
