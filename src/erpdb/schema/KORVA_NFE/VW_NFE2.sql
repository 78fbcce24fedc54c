-- The NF-e header as the document builders and managers read it: the
-- issuer's tax number and whether the document is shown to the managers.
CREATE OR REPLACE VIEW KORVA_NFE.VW_NFE2 AS
  SELECT N.ID_NOTA_FISCAL,
         KORVA.SO_NUMERO(E.CGC) CNPJ_EMIT,
         E.UF UF_EMIT,
         CASE WHEN N.SITUACAO IS NULL THEN 0 ELSE 1 END VISUALIZAR
    FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E
   WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA;
