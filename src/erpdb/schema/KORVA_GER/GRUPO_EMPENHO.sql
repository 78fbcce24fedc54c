-- Groups of commitments; TIPO 'R' revenues, 'I' non-operating items.
CREATE TABLE KORVA_GER.GRUPO_EMPENHO (
  CODIGO_GRUPO_EMPENHO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO             VARCHAR2(100),
  TIPO                  VARCHAR2(1)
);
