-- The documents an NF-e returns (or complements or adjusts): an NF-e of the
-- system, an inbound document or a paper, producer, fiscal-printer or coupon
-- document with its own identification.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (
  ID_NOTA_FISCAL_DEVOLUCAO  NUMBER NOT NULL PRIMARY KEY,
  ID_NOTA_FISCAL            NUMBER NOT NULL,
  CHAVE_ACESSO              VARCHAR2(44),
  SITUACAO                  VARCHAR2(1),
  ORIGEM                    VARCHAR2(2),
  EMITENTE                  NUMBER(1),
  ESPECIE                   VARCHAR2(5),
  MODELO                    VARCHAR2(2),
  SERIE                     VARCHAR2(3),
  NUMERO                    NUMBER,
  DATA_EMISSAO              DATE,
  UF                        VARCHAR2(2),
  CPF_CNPJ                  VARCHAR2(20),
  INSCRICAO_ESTADUAL        VARCHAR2(20)
);
