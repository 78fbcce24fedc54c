-- User texts of the error package: CHAVE is a constraint name
-- ("KORVA.PK_ROMANEIO") or an Oracle error ("ORA-00001"); a constraint's
-- text wins over its error's.
CREATE TABLE KORVA.MENSAGEM_ERRO (
  CHAVE     VARCHAR2(100) NOT NULL PRIMARY KEY,
  MENSAGEM  VARCHAR2(4000) NOT NULL
);
