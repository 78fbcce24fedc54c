-- The entities as the lookups of carriers, employees, customers and
-- representatives read them.
CREATE OR REPLACE VIEW KORVA_VEN.V_ENTIDADE AS
  SELECT ID_ENTIDADE, NOME, ATIVA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF,
         CODIGO_ENTIDADE, FANTASIA, CPF_CNPJ
    FROM KORVA_VEN.ENTIDADE;
