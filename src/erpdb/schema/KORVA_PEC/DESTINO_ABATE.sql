-- Destination markets of the slaughter; an inactive row (ATIVO 0) is no
-- longer offered.
CREATE TABLE KORVA_PEC.DESTINO_ABATE (
  ID_DESTINO_ABATE  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(100),
  SIGLA             VARCHAR2(10),
  ATIVO             NUMBER(1)
);
