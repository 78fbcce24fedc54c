-- The users allowed to record an occurrence type; a type without rows is
-- open to everyone.
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (
  ID_OCORRENCIA_PAGAR  NUMBER NOT NULL,
  USUARIO              VARCHAR2(30) NOT NULL
);
