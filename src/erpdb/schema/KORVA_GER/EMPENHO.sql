-- Budget commitments a receivable title is booked against.
CREATE TABLE KORVA_GER.EMPENHO (
  CODIGO_EMPENHO     NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO_EMPENHO  VARCHAR2(100)
);
