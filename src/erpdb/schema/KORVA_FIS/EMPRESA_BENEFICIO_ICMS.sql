-- The fiscal benefit codes a company holds per ICMS tax situation (the
-- exempted ICMS of an inbound item needs one when the company requires it).
CREATE TABLE KORVA_FIS.EMPRESA_BENEFICIO_ICMS (
  CODIGO_EMPRESA              NUMBER NOT NULL,
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3) NOT NULL,
  CODIGO_BENEFICIO            VARCHAR2(10) NOT NULL
);
