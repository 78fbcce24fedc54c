-- The documents related to an inbound note: outbound notes of the system
-- (type "S") or producer notes typed by hand (type "P").
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (
  ID_NOTA_ENTRADA_DOCUMENTOS  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER NOT NULL,
  TIPO                        VARCHAR2(1),
  SEQUENCIAL_NOTA_SAIDA       NUMBER,
  UF                          VARCHAR2(2),
  DATA_EMISSAO                DATE,
  CPF_CNPJ                    VARCHAR2(20),
  INSCRICAO_ESTADUAL          VARCHAR2(20),
  SERIE                       VARCHAR2(3),
  NUMERO                      NUMBER
);
